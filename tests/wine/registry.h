// The player's launch command in the test prefix's registry.
#pragma once

#include <windows.h>

#include <string>

namespace lyrobe_test {

// The open command of the player's files under HKEY_CLASSES_ROOT\Winamp.file\shell\Open\command.
// The whole Winamp.file tree is removed on construction and again on destruction, so every test
// starts from "no key" and leaves nothing behind.
class RegisteredCommand {
 public:
  RegisteredCommand();
  ~RegisteredCommand();
  RegisteredCommand(const RegisteredCommand&) = delete;
  RegisteredCommand& operator=(const RegisteredCommand&) = delete;

  // Writes the default value with RegSetValueExA: `bytes` bytes of `data` of this type.
  void setValue(DWORD type, const void* data, DWORD bytes);
  // A string value with its NUL.
  void setString(const std::string& text, DWORD type = REG_SZ);
  // The key alone, without a default value.
  void createKeyOnly();
  static void Remove();
};

// The command key exists (left over by a test, say).
bool LaunchKeyRegistered();

}  // namespace lyrobe_test
