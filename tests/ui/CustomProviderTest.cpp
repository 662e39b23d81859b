/*
 * Checks that CustomProvider hands out a format for date and time requests only, and none at all
 * for a culture it does not know.
 */
#include <gtest/gtest.h>

#include <locale>

#include "platform/Engine.h"
#include "support/LogCapture.h"
#include "util/CustomProvider.h"

using namespace Norq;

namespace {

TEST(CustomProviderTest, TheCultureNeutralCultureAnswersOnlyDateTimeRequests) {
    for (const char* name : {"", "invariant", "Invariant", "C"}) {
        const CustomProvider provider(name);
        // The name is kept as it was given, upper or lower case included, although all four lead
        // to the same format.
        EXPECT_EQ(provider.cultureName, name);
        const DateTimeFormat* f = provider.GetFormat(CustomProvider::FormatKind::DateTime);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->generalDateTimePattern, "MM/dd/yyyy HH:mm:ss");
        EXPECT_EQ(provider.GetFormat(CustomProvider::FormatKind::Number), nullptr);
        EXPECT_EQ(provider.GetFormat(CustomProvider::FormatKind::Other), nullptr);
    }
    const CustomProvider fromLocale(std::locale::classic());
    EXPECT_EQ(fromLocale.cultureName, "C");
    EXPECT_NE(fromLocale.GetFormat(CustomProvider::FormatKind::DateTime), nullptr);
}

TEST(CustomProviderTest, AnUnknownCultureIsReportedAndAnswersNothing) {
    // The capture has to exist before the provider, or a warning raised during construction would
    // be missed. Exactly one is expected.
    Engine engine;
    Testing::LogCapture log;
    const CustomProvider provider("xx-YY");
    EXPECT_EQ(provider.GetFormat(CustomProvider::FormatKind::DateTime), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

}  // namespace
