/*
 * Turns whole files into strings, lines or digests and writes them back. The text readers share
 * ReadBytes, which gives none for a missing file and throws for one it cannot read, and they drop
 * a UTF-8 byte order mark before handing the text on. Whole-file writes end in WriteReplacing,
 * while appending goes straight to the target. The AppPersist forms first turn their name into a
 * path with AppPersistPath and stop when it gives none.
 */
#include "util/FileWorker.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/Application.h"
#include "util/Sha256.h"

namespace Norq {

namespace fs = std::filesystem;

namespace {

// Ends the last line with a break too: {"a", "b"} becomes "a\nb\n" and an empty list becomes empty
// text. ReadTextFile relies on this when it drops the piece after the final break.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// Streams need not set errno, so a zero is reported as EIO and the exception never carries a
// success code.
[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    throw fs::filesystem_error(what, fs::path(path),
                               std::error_code(errno ? errno : EIO, std::generic_category()));
}

// The result points into the caller's buffer, which must outlive it.
std::string_view WithoutBom(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text;
}

}  // namespace

// A status query that fails counts as missing instead of throwing.
bool FileWorker::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::string> FileWorker::ReadBytes(const std::string& path) {
    if (!Exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    errno = 0;
    // On POSIX a directory can be opened for reading, so it is turned away explicitly.
    if (!in || fs::is_directory(path)) Fail("cannot open file for reading", path);
    // The extra parentheses keep this line from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) Fail("cannot read file", path);
    return bytes;
}

void FileWorker::WriteReplacing(const std::string& path, std::string_view bytes) {
    // The temporary file sits beside its target, so the rename stays within one file system; the
    // process id keeps two processes from sharing it.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    {
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) Fail("cannot open file for writing", path);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk may show only now; the stream is checked
        // after this and before the rename.
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            Fail("cannot write file", path);
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw fs::filesystem_error("cannot replace file", fs::path(path), ec);
    }
}

bool FileWorker::DeleteRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fs::remove(path, ec);
}

void FileWorker::SaveToTextFile(const std::string& path, const std::vector<std::string>& lines) {
    WriteReplacing(path, JoinLines(lines));
}

bool FileWorker::SaveToTextFileAppPersist(const std::string& fName, const std::vector<std::string>& lines) {
    const auto path = AppPersistPath(fName);
    if (!path) return false;
    SaveToTextFile(*path, lines);
    return true;
}

// New text follows the last stored byte directly: adding "b" to a file that holds "a" without a
// line break gives "ab\n".
void FileWorker::AddToTextFile(const std::string& path, const std::vector<std::string>& lines) {
    if (!Exists(path)) return;
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) Fail("cannot open file for appending", path);
    const std::string text = JoinLines(lines);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) Fail("cannot append to file", path);
}

std::optional<std::vector<std::string>> FileWorker::ReadTextFile(const std::string& path) {
    const auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    const std::string_view text = WithoutBom(*bytes);
    if (text.empty()) return std::vector<std::string>{};
    auto lines = StringExtension::GetLines(text);
    // "a\nb\n" splits into "a", "b" and an empty piece, which is dropped here.
    if (text.back() == '\n' || text.back() == '\r') lines.pop_back();
    return lines;
}

std::optional<std::string> FileWorker::ReadTextFileToSingleString(const std::string& path) {
    const auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(WithoutBom(*bytes));
}

void FileWorker::DeleteFilefromAppPersist(const std::string& fName) {
    const auto path = AppPersistPath(fName);
    if (!path) return;
    // A file that is already gone is no error here, but other failures throw.
    fs::remove(*path);
}

std::optional<std::string> FileWorker::GetChecksum(const std::string& file) {
    if (!Exists(file)) return std::nullopt;
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in || fs::is_directory(file)) Fail("cannot open file for reading", file);
    return GetChecksumBuffered(in);
}

std::string FileWorker::GetChecksumBuffered(std::istream& stream) {
    Sha256 sha;
    std::array<char, 32768> buffer;
    while (stream) {
        // The last read is usually short and sets the fail bit, yet gcount still counts its bytes:
        // 40000 bytes arrive as 32768 and then 7232.
        stream.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        sha.Update(buffer.data(), static_cast<std::size_t>(stream.gcount()));
    }
    if (stream.bad()) throw std::ios_base::failure("GetChecksumBuffered: the stream could not be read");
    return Sha256::ToHex(sha.Final());
}

// The first matching refusal is the one logged. Even "a/../b" is refused, although it would stay
// inside the folder, while "a/./b" passes and becomes "a/b".
std::optional<std::string> FileWorker::AppPersistPath(const std::string& fName) {
    const fs::path name(fName);
    const char* refusal = nullptr;
    if (fName.empty())
        refusal = "the name is empty";
    else if (fName.find('\0') != std::string::npos)
        refusal = "the name holds a NUL character";
    else if (name.has_root_path())
        refusal = "an absolute path leaves the data folder";
    else if (std::any_of(name.begin(), name.end(), [](const fs::path& part) { return part == ".."; }))
        refusal = "\"..\" leaves the data folder";
    else if (const fs::path normal = name.lexically_normal(); normal.empty() || normal == ".")
        refusal = "the name is the data folder itself";
    if (refusal) {
        Log::Error("FileWorker: refused file name \"" + fName + "\": " + refusal);
        return std::nullopt;
    }
    // Joining with an absolute path would discard the data folder, so the root check has to come
    // before this.
    return (fs::path(Application::persistentDataPath()) / name.lexically_normal()).string();
}

}  // namespace Norq
