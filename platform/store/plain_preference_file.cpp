/*
 * Joins a JSON file to values held in memory: construction loads them, and Save writes them back
 * if any changed.
 */
#include "platform/store/plain_preference_file.h"

#include <utility>

namespace {
constexpr const char* OWNER = "PlainPreferenceFile";
}

PlainPreferenceFile::PlainPreferenceFile(std::filesystem::path filePath, const FileOperations& operations)
    : file(std::move(filePath), OWNER, operations), values(OWNER) {
    const std::string fileName = file.Path().string();
    // Runs in the body because the callback fills values, which is constructed after file.
    file.Load([this, &fileName](std::string_view bytes) { return values.LoadJson(bytes, fileName); });
}

void PlainPreferenceFile::Save() {
    if (!values.HasPendingChanges()) return;
    if (file.WriteAtomically(values.ToJson())) values.MarkSaved();
}
