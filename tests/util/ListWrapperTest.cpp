/*
 * These tests fix the JSON form of the list wrappers, an object whose "list" member holds the
 * elements, and check that other shapes are refused. Direct parsing throws for them, while
 * SettingsStoreExtension::GetObject turns the same failure into the caller's default.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/ListWrapper.h"
#include "util/SettingsStoreExtension.h"
#include "platform/Engine.h"

using namespace Norq;

namespace {

struct Line {
    std::vector<int> symbols;
    int pay = 0;
    bool operator==(const Line&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Line, symbols, pay)

TEST(ListWrapperTest, TheJsonFormIsAnObjectWithAListMember) {
    EXPECT_EQ(nlohmann::json(ListWrapperStruct<int>({3, 1, 2})).dump(), R"({"list":[3,1,2]})");
    EXPECT_EQ(nlohmann::json(ListWrapper<std::string>()).dump(), R"({"list":[]})");

    // The elements are structs here, so the wrapper has to use their own JSON conversion in both
    // directions.
    const ListWrapper<Line> lines({{{0, 1, -1}, 20}, {{2, 2, 2}, 5}});
    const auto back = nlohmann::json::parse(nlohmann::json(lines).dump()).get<ListWrapper<Line>>();
    EXPECT_EQ(back.list, lines.list);
}

TEST(ListWrapperTest, AnotherShapeIsRefusedAndTheStoreGivesTheDefault) {
    Engine engine;
    SettingsStore::UseMemory();
    const ListWrapperStruct<int> fallback({9});
    // A bare array, a wrong member name, a member that is no array, and an element of the wrong
    // type.
    for (const char* stored : {"[3,1,2]", R"({"items":[1]})", R"({"list":5})", R"({"list":["a"]})"}) {
        EXPECT_THROW(nlohmann::json::parse(stored).get<ListWrapperStruct<int>>(), nlohmann::json::exception)
            << stored;
        SettingsStore::SetString("order", stored);
        EXPECT_EQ(SettingsStoreExtension::GetObject("order", fallback).list, fallback.list) << stored;
    }
    SettingsStoreExtension::SetObject("order", ListWrapperStruct<int>({4, 5}));
    EXPECT_EQ(SettingsStoreExtension::GetObject("order", fallback).list, (std::vector<int>{4, 5}));
    SettingsStore::UseMemory();
}

}  // namespace
