/*
 * Thin readers and writers over TMyIni for the typed key descriptors: each passes the key's
 * section and name, and the bool and int readers also pass the key's fallback as the default.
 */
#include "core/config/config_keys.h"

namespace wq {

bool Read(TMyIni& ini, const BoolKey& key) {
    return ini.ReadBool(key.section, key.name, key.fallback);
}

int Read(TMyIni& ini, const IntKey& key) {
    return ini.ReadInteger(key.section, key.name, key.fallback);
}

std::wstring Read(TMyIni& ini, const StringKey& key) {
    // StringKey has no fallback, so what an absent key yields depends on TMyIni::ReadString.
    return ini.ReadString(key.section, key.name);
}

void Write(TMyIni& ini, const BoolKey& key, bool value) {
    ini.WriteBool(key.section, key.name, value);
}

void Write(TMyIni& ini, const IntKey& key, int value) {
    ini.WriteInteger(key.section, key.name, value);
}

void Write(TMyIni& ini, const StringKey& key, std::wstring_view value) {
    ini.WriteString(key.section, key.name, value);
}

void Delete(TMyIni& ini, const StringKey& key) {
    // Only string keys can be deleted.
    ini.DeleteKey(key.section, key.name);
}

}  // namespace wq
