// StoreMedium: what the store file's medium asks of SQLite, and how a written file is made to
// last.
//
// On the desktop the file sits on a real disk: WAL journaling, and a commit lasts once
// COMMIT returns. In a browser the file lives in the page's memory and is copied into
// IndexedDB file by file, each copy a whole file of that moment: SQLite's WAL needs shared
// memory the browser does not give, and only a rollback journal (DELETE) leaves the whole
// store in the main file between transactions, so every copy made between commits is a
// complete store. After a commit the file is copied out at once ("written through"); the
// page also asks for a copy when it is hidden or closed. A copy can fail (IndexedDB full or
// refused): the page tries it again every few seconds, and until one lands the saves exist
// only in the page's memory, which the store reports as a failing save.
#pragma once

/// The journal-mode statement the store runs at every open.
const char* StoreJournalModeSql();
/// The journal mode SQLite reports back for it ("wal", "delete").
const char* StoreJournalModeName();
/// Makes the store's files last (a no-op where COMMIT already did it).
void StoreFilesWritten();
/// False while the files written last have not reached lasting storage (the browser's copy
/// into IndexedDB failed and waits for its retry); always true on a real disk.
bool StoreFilesLasting();
