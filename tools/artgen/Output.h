// Output: where the generator's pictures, clips and sidecar files go, and their manifest.
//
// Files are laid out by resource path under the assets folder: the picture "UI/Panel"
// becomes <root>/UI/Panel.png, the clip "Audio/buttonClick" <root>/Audio/buttonClick.wav.
// Every file written is recorded; MANIFEST.txt lists them all (paths relative to the
// root, with extensions, sorted), and files that an earlier run listed but this run did
// not make are removed so renamed art leaves nothing stale behind. Domains run on several
// threads at once, so every member is safe to call concurrently. Depends on SDL2_image
// (PNG writing), Canvas.h and Synth.h.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Synth.h"

/// Border sizes of a 9-slice picture, in pixels of the picture.
struct SliceInsets {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    /// How far the picture's transparent shadow margin reaches past the visible shape on
    /// each side, so a layout can grow the image rectangle to keep the shape where it wants.
    int outsetLeft = 0;
    int outsetRight = 0;
    int outsetTop = 0;
    int outsetBottom = 0;
};

class Output {
public:
    explicit Output(std::filesystem::path root);

    const std::filesystem::path& Root() const { return _root; }

    /// Writes <root>/<resourcePath>.png.
    void Image(const std::string& resourcePath, const Canvas& canvas);
    /// Writes the picture and <root>/<resourcePath>.slice.json with its 9-slice insets.
    void SlicedImage(const std::string& resourcePath, const Canvas& canvas,
                     const SliceInsets& insets);
    /// Writes <root>/<resourcePath>.wav.
    void Clip(const std::string& resourcePath, const Sound& sound);
    /// Writes a text file at <root>/<relativeFile> (extension included).
    void Text(const std::string& relativeFile, const std::string& body);

    /// False once any write failed (each failure was logged).
    bool Ok() const;
    /// Every file written so far, relative to the root, sorted.
    std::vector<std::string> Files() const;
    /// Removes files an earlier manifest listed that this run did not write, then writes
    /// MANIFEST.txt. False (logged) when it cannot be written.
    bool WriteManifest();

private:
    /// Creates the folders of a file and returns its full path.
    std::filesystem::path Prepare(const std::string& relativeFile);
    void Record(const std::string& relativeFile, bool ok);
    bool WriteBytes(const std::string& relativeFile, const void* data, size_t size);

    std::filesystem::path _root;
    mutable std::mutex _lock;
    std::vector<std::string> _files;
    bool _ok = true;
};
