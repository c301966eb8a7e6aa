// Store benchmark: what one "write a value and save at once" costs the game.
//
// Compares Prefs over SqlitePrefs (WAL, synchronous=NORMAL, one transaction per save)
// with a naive store that rewrites one text file of all 200 keys and fsyncs it on every
// save. Files go to $TRIO_BENCH_DIR or /var/tmp (a real disk: /tmp may be memory, where
// fsync costs nothing). Times are wall-clock since a save mostly waits for the disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"

namespace {

constexpr int KEY_COUNT = 200;

std::string Key(int i) {
    return "key_" + std::to_string(i % KEY_COUNT);
}

// A scratch folder for one benchmark, removed at the end.
class BenchDir {
public:
    BenchDir() {
        const char* base = std::getenv("TRIO_BENCH_DIR");
        std::string pattern = std::string(base ? base : "/var/tmp") + "/trio-bench-XXXXXX";
        _path = mkdtemp(pattern.data()) ? pattern : ".";
    }
    ~BenchDir() {
        std::error_code ec;
        if (_path != ".") std::filesystem::remove_all(_path, ec);
    }
    std::string File(const char* name) const { return _path + "/" + name; }

private:
    std::string _path;
};

// The naive way: every save writes the whole store as text and waits for the disk.
class NaiveTextStore {
public:
    explicit NaiveTextStore(std::string path) : _path(std::move(path)) {}
    void SetInt(const std::string& key, int32_t value) { _values[key] = value; }
    bool Save() const {
        std::string text;
        for (const auto& [key, value] : _values)
            text += key + "=int:" + std::to_string(value) + "\n";
        int fd = open(_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ok = fsync(fd) == 0 && ok;
        return close(fd) == 0 && ok;
    }

private:
    std::string _path;
    std::map<std::string, int32_t> _values;
};

void FillPrefs() {
    for (int i = 0; i < KEY_COUNT; ++i)
        Prefs::SetInt(Key(i), i);
    Prefs::Save();
}

void BM_SqlitePrefs_SetIntSave(benchmark::State& state) {
    BenchDir dir;
    Log::SetEchoToStderr(false);
    Prefs::OpenFile(dir.File("prefs.sqlite"));
    FillPrefs();
    int i = 0;
    for (auto _ : state) {
        Prefs::SetInt(Key(i), i);
        if (!Prefs::Save()) state.SkipWithError("save failed");
        ++i;
    }
    Prefs::Close();
}
BENCHMARK(BM_SqlitePrefs_SetIntSave)->UseRealTime();

void BM_SqlitePrefs_Set10IntsThenSave(benchmark::State& state) {
    BenchDir dir;
    Log::SetEchoToStderr(false);
    Prefs::OpenFile(dir.File("prefs.sqlite"));
    FillPrefs();
    int i = 0;
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k, ++i)
            Prefs::SetInt(Key(i), i);
        if (!Prefs::Save()) state.SkipWithError("save failed");
    }
    Prefs::Close();
}
BENCHMARK(BM_SqlitePrefs_Set10IntsThenSave)->UseRealTime();

void BM_SqlitePrefs_SetIntWithoutSave(benchmark::State& state) {
    BenchDir dir;
    Log::SetEchoToStderr(false);
    Prefs::OpenFile(dir.File("prefs.sqlite"));
    FillPrefs();
    int i = 0;
    for (auto _ : state) {
        Prefs::SetInt(Key(i), i);
        ++i;
    }
    Prefs::Close();  // saves the pending writes, outside the timed loop
}
BENCHMARK(BM_SqlitePrefs_SetIntWithoutSave);

void BM_SqlitePrefs_Open200Keys(benchmark::State& state) {
    BenchDir dir;
    Log::SetEchoToStderr(false);
    std::string path = dir.File("prefs.sqlite");
    Prefs::OpenFile(path);
    FillPrefs();
    Prefs::Close();
    for (auto _ : state) {
        Prefs::OpenFile(path);
        benchmark::DoNotOptimize(Prefs::GetInt(Key(7)));
        Prefs::Close();
    }
}
BENCHMARK(BM_SqlitePrefs_Open200Keys)->UseRealTime();

void BM_NaiveFile_SetIntSave(benchmark::State& state) {
    BenchDir dir;
    NaiveTextStore store(dir.File("prefs.txt"));
    for (int i = 0; i < KEY_COUNT; ++i)
        store.SetInt(Key(i), i);
    int i = 0;
    for (auto _ : state) {
        store.SetInt(Key(i), i);
        if (!store.Save()) state.SkipWithError("save failed");
        ++i;
    }
}
BENCHMARK(BM_NaiveFile_SetIntSave)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
