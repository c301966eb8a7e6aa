// Resources: assets loaded by resource path ("KovaniWorld/Csv/Mine", "UI/Panel").
//
// A path names a file without its extension under one of the search roots: the data folder
// first (hand-made files win), then the generated assets folder. Each asset type registers a
// loader with the extensions it reads (text assets here; sprites, clips and tiles in their
// modules). Loaded assets are cached per type and path; a missing asset answers null and is
// logged once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

/// A text file loaded as an asset; its name is the file name without extension.
struct TextAsset {
    std::string name;
    std::string text;
};

class Resources {
public:
    using AnyLoader =
        std::function<std::shared_ptr<void>(const std::string& file, const std::string& path)>;

    /// Folders searched in order (the data folder first, then generated assets).
    static void SetSearchRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& SearchRoots();

    /// Registers how files of type T are read; the loader gets the file and the resource path.
    template <class T>
    static void RegisterLoader(
        std::vector<std::string> extensions,
        std::function<std::shared_ptr<T>(const std::string& file, const std::string& path)>
            loader) {
        RegisterAny(typeid(T), std::move(extensions),
                    [loader = std::move(loader)](const std::string& f, const std::string& p) {
                        return std::static_pointer_cast<void>(loader(f, p));
                    });
    }
    /// Puts a ready asset under a path (generated in code, or a test fixture).
    template <class T>
    static void Add(std::string path, std::shared_ptr<T> asset) {
        AddAny(typeid(T), std::move(path), std::move(asset));
    }
    /// Drops an asset put under `path` by Add (the file there, if any, loads again); an added
    /// asset otherwise stays for the whole process, whatever the cache forgets.
    template <class T>
    static void Remove(std::string_view path) {
        RemoveAny(typeid(T), path);
    }

    /// The asset at `path`, or null (logged once) when there is none.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
    }
    /// Every asset of type T directly inside `folder`, in file name order.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& any : LoadAllAny(typeid(T), folder))
            out.push_back(std::static_pointer_cast<T>(any));
        return out;
    }

    /// The file that `path` resolves to with one of the extensions, or "" if none exists.
    static std::string FindFile(std::string_view path, const std::vector<std::string>& extensions);
    /// Forgets cached assets (tests, --data changes).
    static void ClearCache();

private:
    static void RegisterAny(std::type_index type, std::vector<std::string> extensions,
                            AnyLoader loader);
    static void AddAny(std::type_index type, std::string path, std::shared_ptr<void> asset);
    static void RemoveAny(std::type_index type, std::string_view path);
    static std::shared_ptr<void> LoadAny(std::type_index type, std::string_view path);
    static std::vector<std::shared_ptr<void>> LoadAllAny(std::type_index type,
                                                         std::string_view folder);
};
