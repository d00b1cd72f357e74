// The names that POST /api/add gives the player: a request comes from the network, and a
// name the player opens is a connection or a device the user's machine opens. Pure: no
// Windows header.
//
// Taken: a local file on a drive ("C:\Music\a.mp3"), an http:// or https:// address (a
// stream), and a name under a share the server was started with (--allow-share
// \\nas\music). Refused: any other network name (\\host\share, the WebDAV form
// \\host@SSL@443\share, \\?\UNC\..., smb://...: opening one sends the Windows user's
// credentials to that host), devices and pipes (\\.\pipe\x, \\?\..., CON, COM1.mp3), and
// URLs of any other scheme (file:, ftp:, ...). Control characters and the length are the
// host library's rule, for every face.
#pragma once

#include <string>
#include <vector>

namespace lyrobe_serve {

// A share prefix as --allow-share takes it: \\SERVER\SHARE, optionally with folders below
// (\\nas\music\live), '/' taken as '\'; no "." or ".." part, no empty part, not a device's
// form (\\.\ or \\?\). True with the prefix in its one form (backslashes, no trailing one).
bool ParseSharePrefix(const std::string& text, std::string* prefix);

// When a name is judged: as given (before the host library makes a relative name absolute,
// which asks nothing of the network), and as the full name the player would receive.
enum class AddStage { Given, Full };

// "" when the add may go on; otherwise the rule the name breaks, one line. Given: a relative
// name passes (its full name is judged next). Full: only the forms above pass.
std::string AddNameProblem(const std::string& name, const std::vector<std::string>& shares,
                           AddStage stage);

}  // namespace lyrobe_serve
