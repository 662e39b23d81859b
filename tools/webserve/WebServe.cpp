// norq_webserve DIR PORT: serves the files of DIR on 127.0.0.1:PORT until it is told to stop (SIGINT or
// SIGTERM). For the promotion demo and for trying the game's web requests by hand; it answers GET with
// the file's bytes and refuses every path that leaves DIR.
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/LocalHttpServer.h"

namespace {

std::string TypeOf(const std::filesystem::path& p) {
    const std::string ext = p.extension().string();
    if (ext == ".png") return "image/png";
    if (ext == ".svg") return "image/svg+xml";
    if (ext == ".json") return "application/json";
    if (ext == ".html") return "text/html";
    // The browser build's page (scripts/serve-web.sh).
    if (ext == ".js") return "text/javascript";
    if (ext == ".wasm") return "application/wasm";
    if (ext == ".data") return "application/octet-stream";
    return "text/plain";
}

// The file for a request path, or nothing for a path that is not a plain file below root.
std::optional<Norq::Testing::LocalHttpServer::Response> ServeFile(const std::filesystem::path& root,
                                                                  const std::string& target) {
    std::string path = target.substr(0, target.find_first_of("?#"));
    if (path.empty() || path[0] != '/') return std::nullopt;
    std::filesystem::path relative;
    std::stringstream parts(path.substr(1));
    for (std::string part; std::getline(parts, part, '/');) {
        if (part.empty() || part == ".") continue;
        if (part == ".." || part.find('\\') != std::string::npos || part[0] == '.') return std::nullopt;
        relative /= part;
    }
    if (relative.empty()) return std::nullopt;
    const std::filesystem::path file = root / relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Norq::Testing::LocalHttpServer::Response r;
    r.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    r.contentType = TypeOf(file);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: norq_webserve DIR PORT   (serves DIR on 127.0.0.1:PORT)\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        std::fprintf(stderr, "norq_webserve: %s is not a folder\n", argv[1]);
        return 2;
    }
    const std::string portText = argv[2];
    int port = 0;
    const auto r = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (portText.empty() || r.ec != std::errc() || r.ptr != portText.data() + portText.size() || port < 1 ||
        port > 65535) {
        std::fprintf(stderr, "norq_webserve: the port is a whole number from 1 to 65535, not %s\n", argv[2]);
        return 2;
    }
    // The stop signals are taken by sigwait below, not by a handler, so the server thread never sees them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    try {
        Norq::Testing::LocalHttpServer server(port);
        server.SetFallback([root](const std::string& path) { return ServeFile(root, path); });
        std::printf("norq_webserve: serving %s on %s\n", root.string().c_str(), server.Base().c_str());
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stop, &signal);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "norq_webserve: %s\n", e.what());
        return 1;
    }
    return 0;
}
