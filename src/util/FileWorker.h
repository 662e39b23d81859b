#pragma once
#include <exception>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "util/StringExtension.h"

namespace Norq {

// Files, mostly in the player's data folder (the AppPersist forms join Application::persistentDataPath()
// with a relative file name). A name that would leave that folder (absolute, or with a ".." part) is
// refused with an error in the log and nothing is read or written.
//
// A missing file reads as none and is skipped by append and delete. Other I/O faults of the text
// operations throw std::filesystem::filesystem_error; SaveData and LoadDataFromFile log theirs instead.
// Files are replaced through a temporary file and a rename, so a crash mid-write keeps the old file.
class FileWorker {
public:
    static void SaveToTextFile(const std::string& path, const std::vector<std::string>& lines);
    // False when the name was refused.
    static bool SaveToTextFileAppPersist(const std::string& fName, const std::vector<std::string>& lines);
    static void AddToTextFile(const std::string& path, const std::vector<std::string>& lines);
    // Lines split at "\r\n", "\r" or "\n"; a final line break adds no empty line.
    static std::optional<std::vector<std::string>> ReadTextFile(const std::string& path);
    static std::optional<std::string> ReadTextFileToSingleString(const std::string& path);

    template <class T>
    static bool SaveObjectJsonToAppPersist(const std::string& fName, const T& sObject) {
        const auto path = AppPersistPath(fName);
        if (!path) return false;
        const std::string text =
            nlohmann::json(sObject).dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
        SaveToTextFile(*path, StringExtension::GetLines(text));
        return true;
    }
    // None for a missing file, and (with an error in the log) for text that is not the record's JSON.
    template <class T>
    static std::optional<T> LoadObjectJsonFromAppPersist(const std::string& fName) {
        const auto path = AppPersistPath(fName);
        if (!path) return std::nullopt;
        const auto text = ReadTextFileToSingleString(*path);
        if (!text) return std::nullopt;
        try {
            return nlohmann::json::parse(*text).get<T>();
        } catch (const std::exception& e) {
            Log::Error("FileWorker: " + *path + " does not hold the expected JSON: " + e.what());
            return std::nullopt;
        }
    }

    // Whole objects in a self-describing binary form (CBOR of the object's JSON). compress and
    // uncompress have no effect.
    template <class T>
    static void SaveData(const std::string& path, const T& sObject, bool compress = false) {
        (void)compress;
        try {
            const std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(nlohmann::json(sObject));
            WriteReplacing(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        } catch (const std::exception& e) {
            Log::Error("-------------error save data --------------------------");
            Log::Error(e.what());
        }
    }
    template <class T>
    static bool SaveDataToAppPersist(const std::string& fName, const T& sObject, bool compress = false) {
        const auto path = AppPersistPath(fName);
        if (!path) return false;
        SaveData(*path, sObject, compress);
        return true;
    }
    template <class T>
    static std::optional<T> LoadDataFromFile(const std::string& path, bool deleteCorrupted,
                                             bool uncompress = false) {
        (void)uncompress;
        if (!Exists(path)) {
            Log::Info("-------------file not exist --------------------------");
            return std::nullopt;
        }
        try {
            const std::string bytes = ReadBytes(path).value_or(std::string());
            return nlohmann::json::from_cbor(bytes).get<T>();
        } catch (const std::exception& e) {
            Log::Error("-------------error load data --------------------------");
            Log::Error(e.what());
            if (deleteCorrupted && DeleteRegularFile(path))
                Log::Error("-------------delete old file --------------------------");
            return std::nullopt;
        }
    }
    template <class T>
    static std::optional<T> LoadDataFromAppPersistFile(const std::string& fName, bool deleteCorrupted,
                                                       bool uncompress = false) {
        const auto path = AppPersistPath(fName);
        if (!path) return std::nullopt;
        return LoadDataFromFile<T>(*path, deleteCorrupted, uncompress);
    }

    static void DeleteFilefromAppPersist(const std::string& fName);

    // SHA-256 as 64 upper-case hexadecimal digits; none for a missing file.
    static std::optional<std::string> GetChecksum(const std::string& file);
    // Reads the stream to its end through a 32768-byte buffer.
    static std::string GetChecksumBuffered(std::istream& stream);

    // The file's place in the data folder, or none (logged) for a name that would leave it.
    static std::optional<std::string> AppPersistPath(const std::string& fName);

private:
    static bool Exists(const std::string& path);
    // None when the file does not exist.
    static std::optional<std::string> ReadBytes(const std::string& path);
    static void WriteReplacing(const std::string& path, std::string_view bytes);
    static bool DeleteRegularFile(const std::string& path);
};

}  // namespace Norq
