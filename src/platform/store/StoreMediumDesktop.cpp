// StoreMediumDesktop: a real disk, WAL journaling (see StoreMedium.h).
#include "platform/store/StoreMedium.h"

const char* StoreJournalModeSql() {
    return "PRAGMA journal_mode=WAL";
}

const char* StoreJournalModeName() {
    return "wal";
}

void StoreFilesWritten() {}

bool StoreFilesLasting() {
    return true;
}
