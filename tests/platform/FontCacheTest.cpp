#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/FontCache.h"
#include "platform/RenderBackend.h"

using namespace Norq;

// The sizes of one style share one open font: whichever size used it last, each face measures,
// kerns and rasterises at its own size, as a face that had the font to itself does.
TEST(FontCacheTest, SizesSharingAFontKeepTheirOwnMeasures) {
    Engine engine;
    auto shared = RenderBackend::Create(RenderOptions{.headless = true});
    ASSERT_TRUE(shared);
    const std::u32string text = U"AVWa7,$Tyj";
    const int sizes[] = {14, 40, 22, 96, 14, 31};
    for (int outline : {0, 2}) {
        // Interleaved on one cache, so that every glyph is asked for right after another size's.
        std::vector<FontFace*> faces;
        for (int size : sizes) faces.push_back(shared->fonts().Get(size, FontStyle::Bold, outline));
        for (std::size_t i = 0; i < text.size(); ++i)
            for (std::size_t f = 0; f < faces.size(); ++f) {
                ASSERT_NE(faces[f], nullptr);
                auto alone = RenderBackend::Create(RenderOptions{.headless = true});
                ASSERT_TRUE(alone);
                FontFace* own = alone->fonts().Get(sizes[f], FontStyle::Bold, outline);
                ASSERT_NE(own, nullptr);
                const char32_t cp = text[i];
                const std::string where = "size " + std::to_string(sizes[f]) + " outline " + std::to_string(outline) +
                                          " glyph " + std::to_string(i);
                EXPECT_EQ(faces[f]->height(), own->height()) << where;
                EXPECT_EQ(faces[f]->lineSkip(), own->lineSkip()) << where;
                EXPECT_EQ(faces[f]->Advance(cp), own->Advance(cp)) << where;
                const FontFace::Glyph& g = faces[f]->GetGlyph(cp);
                const FontFace::Glyph& h = own->GetGlyph(cp);
                EXPECT_EQ(g.width, h.width) << where;
                EXPECT_EQ(g.height, h.height) << where;
                EXPECT_EQ(g.offsetX, h.offsetX) << where;
                EXPECT_EQ(g.advance, h.advance) << where;
                if (i + 1 < text.size()) {
                    EXPECT_EQ(faces[f]->Kerning(cp, text[i + 1]), own->Kerning(cp, text[i + 1])) << where;
                }
            }
    }
}
