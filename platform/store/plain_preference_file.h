#pragma once
// The engine's plain preference storage for one device: an unencrypted JSON file, loaded when the
// object is made. Same contract as the encrypted store: writes stay in memory until Save(), which
// replaces the file atomically; a bad file is logged, moved aside, and the storage starts empty.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/store/preference_values.h"
#include "platform/store/profile_file.h"

class PlainPreferenceFile {
public:
    // `operations` (the file system calls of its file) must outlive the store.
    explicit PlainPreferenceFile(std::filesystem::path filePath,
                                 const FileOperations& operations = FileOperations::System());

    bool HasKey(std::string_view key) const { return values.Has(key); }
    // A missing key or a value that does not parse as the type asked for reads as the fallback.
    int GetInt(std::string_view key, int fallback = 0) const { return values.GetInt(key, fallback); }
    float GetFloat(std::string_view key, float fallback = 0) const { return values.GetFloat(key, fallback); }
    std::string GetString(std::string_view key, std::string fallback = "") const {
        return values.GetString(key, std::move(fallback));
    }

    void SetInt(std::string_view key, int value) { values.SetInt(key, value); }
    void SetFloat(std::string_view key, float value) { values.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) { values.SetString(key, value); }
    void DeleteKey(std::string_view key) { values.Delete(key); }

    // Writes every pending change. On failure the old file stays and the changes stay pending.
    void Save();

    bool HasPendingChanges() const { return values.HasPendingChanges(); }
    std::size_t KeyCount() const { return values.Count(); }
    const std::filesystem::path& Path() const { return file.Path(); }

private:
    ProfileFile file;
    PreferenceValues values;
};
