#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Norq {

// Opens a web page outside the game with the desktop's opener. Only http and https addresses are
// passed on, and the opener is started directly with the address as its one argument: no shell ever
// sees the address, so nothing in it can run as a command.
class PageOpener {
public:
    // Starts program (looked up on PATH) with argv (argv[0] is the program); returns 0 or an errno
    // value. Tests put their own here.
    using Spawn = std::function<int(const std::string& program, const std::vector<std::string>& argv)>;

    PageOpener();
    ~PageOpener();
    PageOpener(const PageOpener&) = delete;
    PageOpener& operator=(const PageOpener&) = delete;

    // The running engine's opener (made on first use).
    static PageOpener& Instance();

    // Whether the address may be opened: http:// or https://, a host, and no white space, quotes,
    // back slashes, angle brackets or control characters. why receives the reason for a refusal.
    static bool IsSafeAddress(const std::string& url, std::string* why = nullptr);
    // Percent-encodes everything but letters, digits and -._~ (for a value inside an address).
    static std::string EncodeComponent(const std::string& value);

    // Returns whether the opener was started. A refusal or a failure is logged with the address.
    bool Open(const std::string& url);

    // The desktop's opener program.
    std::string program = "xdg-open";
    Spawn spawn;
    // Addresses handed to the opener, oldest first (what the player asked to see in this run).
    std::vector<std::string> opened;

    // posix_spawnp without a shell; the child is reaped later without waiting for it.
    static int SpawnDetached(const std::string& program, const std::vector<std::string>& argv,
                             std::vector<int>& children);

private:
    void ReapChildren();
    std::vector<int> children_;
};

}  // namespace Norq
