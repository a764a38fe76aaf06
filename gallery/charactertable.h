#pragma once

// The content of the gallery: one row per entry, in creation order. The
// entry classes (QtCharacter<Key>) take their constants from here; the
// artwork tool draws image/character<key>.png for every key.

#include <cstddef>

struct CharacterData
{
    const char *key;         // the class-name key, e.g. "Duck" for QtCharacterDuck
    const char *name;        // display name, UTF-8, no markup
    const char *description; // under 250 characters, UTF-8, no "<" or "&"
    const char *url;         // absolute https address of a reference page
};

extern const CharacterData characterTable[];
extern const std::size_t characterCount; // 62
