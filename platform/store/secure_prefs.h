/*
 * Forwards static preference calls to a store object that is looked up through DevicePiece on
 * every call, with no pointer kept between calls. The shared reads and writes live in one
 * template, and each derived class picks the store type. When the lookup gives null, reads return
 * the fallback, HasKey returns false, and writes and Save do nothing.
 */
#pragma once
// The static calls of the encrypting preference store (SecurePrefs) and of the engine's plain preference
// storage (PlainPrefs), on the current device's profile.

#include <string>
#include <string_view>

#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/store/plain_preference_file.h"
#include "platform/store/preference_store.h"

// Store needs no common base class, only members with these names and compatible parameters.
template <typename Store>
class PrefsCalls {
public:
    static bool HasKey(std::string_view key) {
        Store* s = Find();
        return s != nullptr && s->HasKey(key);
    }
    static int GetInt(std::string_view key, int fallback = 0) {
        Store* s = Find();
        return s != nullptr ? s->GetInt(key, fallback) : fallback;
    }
    static float GetFloat(std::string_view key, float fallback = 0.0f) {
        Store* s = Find();
        return s != nullptr ? s->GetFloat(key, fallback) : fallback;
    }
    static std::string GetString(std::string_view key, std::string fallback = "") {
        Store* s = Find();
        // Only the chosen branch runs, so the fallback has not been moved from when it is returned
        // directly.
        return s != nullptr ? s->GetString(key, std::move(fallback)) : fallback;
    }
    static void SetInt(std::string_view key, int value) {
        if (Store* s = Find()) s->SetInt(key, value);
    }
    static void SetFloat(std::string_view key, float value) {
        if (Store* s = Find()) s->SetFloat(key, value);
    }
    static void SetString(std::string_view key, std::string_view value) {
        if (Store* s = Find()) s->SetString(key, value);
    }
    static void DeleteKey(std::string_view key) {
        if (Store* s = Find()) s->DeleteKey(key);
    }
    static void Save() {
        if (Store* s = Find()) s->Save();
    }

protected:
    static Store* Find() { return DevicePiece<Store>(); }
};

class SecurePrefs : public PrefsCalls<PreferenceStore> {
public:
    // Must come before the other calls, since PreferenceStore refuses them until it is
    // initialised.
    static void Init(std::string_view password, std::string_view salt) {
        if (PreferenceStore* s = Find()) s->Initialise(password, salt);
    }
};

class PlainPrefs : public PrefsCalls<PlainPreferenceFile> {};
