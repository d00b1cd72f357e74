/*
 * Puts one registry key, the open command of Winamp.file, into the state a test asks for. The
 * setters create the key when it is missing and then write its default value. Failed creations and
 * writes are only printed to stderr, so the caller is not told of them.
 */
#include "registry.h"

#include <cstdio>

namespace lyrobe_test {

namespace {
constexpr char kRoot[] = "Winamp.file";
constexpr char kCommandKey[] = "Winamp.file\\shell\\Open\\command";

HKEY CreateCommandKey() {
  HKEY key = nullptr;
  // Creates the missing parent keys too, and opens the key if it already exists, so setters can be
  // called repeatedly.
  LONG rc = RegCreateKeyExA(HKEY_CLASSES_ROOT, kCommandKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr);
  if (rc != ERROR_SUCCESS) {
    fprintf(stderr, "RegCreateKeyExA failed: %ld\n", rc);
    return nullptr;
  }
  return key;
}
}  // namespace

RegisteredCommand::RegisteredCommand() { Remove(); }
RegisteredCommand::~RegisteredCommand() { Remove(); }

void RegisteredCommand::Remove() {
  // Leaf first: RegDeleteKeyA removes only keys without subkeys.
  RegDeleteKeyA(HKEY_CLASSES_ROOT, kCommandKey);
  RegDeleteKeyA(HKEY_CLASSES_ROOT, "Winamp.file\\shell\\Open");
  RegDeleteKeyA(HKEY_CLASSES_ROOT, "Winamp.file\\shell");
  // The results are ignored, since a missing key is an ordinary case here.
  RegDeleteKeyA(HKEY_CLASSES_ROOT, kRoot);
}

void RegisteredCommand::setValue(DWORD type, const void* data, DWORD bytes) {
  HKEY key = CreateCommandKey();
  if (!key) return;
  LONG rc = RegSetValueExA(key, nullptr, 0, type, static_cast<const BYTE*>(data), bytes);
  if (rc != ERROR_SUCCESS) fprintf(stderr, "RegSetValueExA failed: %ld\n", rc);
  RegCloseKey(key);
}

void RegisteredCommand::setString(const std::string& text, DWORD type) {
  // The size includes the NUL: "abc" is stored as 4 bytes.
  setValue(type, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

void RegisteredCommand::createKeyOnly() {
  HKEY key = CreateCommandKey();
  if (key) RegCloseKey(key);
}

bool LaunchKeyRegistered() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kCommandKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

}  // namespace lyrobe_test
