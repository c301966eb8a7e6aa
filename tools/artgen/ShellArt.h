// ShellArt: the shell's full-screen pictures and the toast bar: the menu background, the
// health notice background, the loading curtain and the toast pill. Pictures under
// "Shell/". Depends on Output.h and Look.h.
#pragma once

class Output;

/// Draws and writes the shell's backgrounds, curtain and toast bar.
void GenerateShellArt(Output& output);
