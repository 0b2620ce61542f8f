#pragma once
// The key-value contents of a preference file, as both preference stores keep them: every value is
// text, so an int written as 5 reads back as the float 5 or the text "5", and a read of the wrong
// type falls back silently. Also the JSON document the contents are saved as, and whether anything
// changed since the last save.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

class PreferenceValues {
public:
    explicit PreferenceValues(std::string owner);  // `owner` opens every log line

    bool Has(std::string_view key) const;
    // The whole text must be an integer (or a float) in range, else the fallback.
    int GetInt(std::string_view key, int fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    std::string GetString(std::string_view key, std::string fallback) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    // A key or text that is not valid UTF-8 cannot be saved as JSON: it is refused with an error.
    void SetString(std::string_view key, std::string_view value);
    void Delete(std::string_view key);

    std::size_t Count() const { return values.size(); }
    bool HasPendingChanges() const { return pending; }
    void MarkPending() { pending = true; }
    void MarkSaved() { pending = false; }

    // {"version": 1, "values": {key: text, ...}}.
    std::string ToJson() const;
    // Replaces the contents with those of `document` and returns an empty text, or returns what is
    // wrong with the document and leaves the contents empty. An entry that is not text is skipped and
    // logged; the others load. `fileName` names the file in those log lines.
    std::string LoadJson(std::string_view document, std::string_view fileName);

    static constexpr int FORMAT_VERSION = 1;

private:
    void Store(std::string_view key, std::string text);

    std::map<std::string, std::string, std::less<>> values;
    std::string owner;
    bool pending = false;  // changed since the last save or load
};
