/*
 * Checks a web address, hands it to an external opener program and keeps track of the child
 * processes this starts. Open runs the address check first, then clears finished children, then
 * calls the replaceable spawn function; only a zero result adds the address to the opened list.
 * The default spawn function is SpawnDetached, which records each new process id in children_ for
 * ReapChildren to collect later. An Emscripten build starts no process and asks the browser for a
 * new tab instead.
 */
#include "platform/PageOpener.h"

#include <spawn.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/Engine.h"
#include "platform/Log.h"

extern char** environ;

namespace Norq {

namespace {

// Only s is lowered before the comparison, so prefix must be given in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

#ifndef __EMSCRIPTEN__
// A name with a slash is tested as it stands; any other is tried in each PATH entry in turn. An
// empty entry means the current directory: "/usr/bin::/bin" yields "/usr/bin", "." and "/bin".
bool OnPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs(path);
    std::size_t from = 0;
    // The <= lets a trailing colon yield its last, empty entry; from then passes the size and the
    // loop ends.
    while (from <= dirs.size()) {
        std::size_t to = dirs.find(':', from);
        if (to == std::string::npos) to = dirs.size();
        const std::string dir = to > from ? dirs.substr(from, to - from) : ".";
        const std::string candidate = dir + "/" + program;
        struct stat st {};
        // Directories usually carry the execute bit too, so access alone would accept one named
        // like the program.
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return true;
        from = to + 1;
    }
    return false;
}
#endif

}  // namespace

PageOpener::PageOpener() {
    // The function holds this, which stays valid because the class can't be copied.
    spawn = [this](const std::string& p, const std::vector<std::string>& argv) {
        return SpawnDetached(p, argv, children_);
    };
}

PageOpener::~PageOpener() {
    // Doesn't wait: an opener still running is left to itself.
    ReapChildren();
}

PageOpener& PageOpener::Instance() {
    return Engine::Current().Service<PageOpener>();
}

bool PageOpener::IsSafeAddress(const std::string& url, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    std::size_t hostAt = 0;
    if (StartsWithNoCase(url, "https://"))
        hostAt = 8;
    else if (StartsWithNoCase(url, "http://"))
        hostAt = 7;
    else
        return refuse("only http:// and https:// addresses are opened");
    if (url.size() <= hostAt || url[hostAt] == '/') return refuse("the address has no host");
    // Read as unsigned, bytes from 0x80 up pass; as negative chars they would count as control
    // characters.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return refuse("the address holds a control character");
        if (c == ' ') return refuse("the address holds a space");
        if (c == '"' || c == '\'' || c == '`') return refuse("the address holds a quote");
        if (c == '\\' || c == '<' || c == '>')
            return refuse("the address holds a character that no address has");
    }
    return true;
}

std::string PageOpener::EncodeComponent(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // The high four bits come first: a space, 0x20, becomes %20.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool PageOpener::Open(const std::string& url) {
    std::string why;
    if (!IsSafeAddress(url, &why)) {
        Log::Warning("Page not opened: " + url + ": " + why);
        return false;
    }
    ReapChildren();
    // An empty spawn function counts as a failure with ENOSYS.
    const int rc = spawn ? spawn(program, {program, url}) : ENOSYS;
    if (rc != 0) {
        Log::Warning("Page not opened: " + url + ": " + program + " could not be started (" +
                     std::strerror(rc) + ")");
        return false;
    }
    opened.push_back(url);
    Log::Info("Page opened: " + url);
    return true;
}

int PageOpener::SpawnDetached(const std::string& program, const std::vector<std::string>& argv,
                              std::vector<int>& children) {
#ifdef __EMSCRIPTEN__
    // A page opens the address in a new tab of its own browser; there is no program to start.
    (void)program;
    (void)children;
    const std::string& url = argv.back();
    const int opened = MAIN_THREAD_EM_ASM_INT(
        { return window.open(UTF8ToString($0), "_blank", "noopener") !== null ? 1 : 0; }, url.c_str());
    return opened ? 0 : ENOENT;
#else
    if (!OnPath(program)) {
        Log::Warning("The page opener " + program + " is not installed (not found on PATH)");
        return ENOENT;
    }
    std::vector<char*> args;
    // The pointers borrow from argv's strings, which must stay unchanged until the spawn call
    // returns; the list has to end in a null.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The opener gets the standard streams only, none of the game's files or sockets.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // pid is meaningful only after a successful start.
    if (rc == 0) children.push_back(pid);
    return rc;
#endif
}

void PageOpener::ReapChildren() {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        const pid_t r = waitpid(*it, &status, WNOHANG);
        // waitpid gives 0 while the child runs, so it stays listed. ECHILD means there is no such
        // child left to collect, and keeping its id would retry it forever.
        if (r == *it || (r < 0 && errno == ECHILD))
            it = children_.erase(it);
        else
            ++it;
    }
}

}  // namespace Norq
