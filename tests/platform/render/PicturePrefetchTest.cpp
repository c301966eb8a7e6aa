// Decoding a frame's pictures ahead: each store is decoded once by its quiet decoder whoever
// asks, the draw then takes those pixels, and a picture the quiet decoder cannot make is
// decoded (and its failure logged) by the ordinary decoder as before.
#include "platform/render/PicturePrefetch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "platform/engine/Sprite.h"

namespace {

PixelBuffer Filled(uint8_t value) {
    return std::make_shared<const std::vector<uint8_t>>(4 * 4 * 4, value);
}

struct Counts {
    std::atomic<int> quiet{0}, loud{0};
};

/// A 4x4 sprite whose quiet decoder makes `value` (or nothing when it fails) and whose
/// ordinary decoder makes `value + 1`, each counting its runs.
std::shared_ptr<Sprite> Decoding(Counts& counts, uint8_t value, bool quietFails = false) {
    auto sprite = std::make_shared<Sprite>();
    sprite->width = sprite->height = 4;
    sprite->SetPixelDecoder(
        [&counts, value] {
            ++counts.loud;
            return Filled(static_cast<uint8_t>(value + 1));
        },
        [&counts, value, quietFails] {
            ++counts.quiet;
            return quietFails ? nullptr : Filled(value);
        });
    return sprite;
}

}  // namespace

TEST(PicturePrefetch, DecodesEachStoreOnceAheadAndTheDrawTakesThosePixels) {
    Counts counts;
    std::vector<std::shared_ptr<Sprite>> kept;
    std::vector<const Sprite*> asked;
    for (int i = 0; i < 40; ++i) {
        kept.push_back(Decoding(counts, static_cast<uint8_t>(i)));
        asked.push_back(kept.back().get());
        // A copy shares its store: asking for it too decodes nothing more.
        kept.push_back(std::make_shared<Sprite>(*kept.back()));
        asked.push_back(kept.back().get());
    }
    PrefetchPictures(asked);
    EXPECT_EQ(counts.quiet.load(), 40);
    EXPECT_EQ(counts.loud.load(), 0);
    for (size_t i = 0; i < kept.size(); ++i) {
        ASSERT_TRUE(kept[i]->Pixels()) << i;
        EXPECT_EQ(kept[i]->Pixels()->front(), static_cast<uint8_t>(i / 2)) << i;
        EXPECT_FALSE(kept[i]->CanPrefetch());
    }
    EXPECT_EQ(counts.loud.load(), 0) << "pixels made ahead are not made again";
    PrefetchPictures(asked);
    EXPECT_EQ(counts.quiet.load(), 40) << "a decoded picture is not decoded ahead again";
}

TEST(PicturePrefetch, APictureTheQuietDecoderCannotMakeIsDecodedAtItsDraw) {
    Counts counts;
    auto failing = Decoding(counts, 7, true);
    auto fine = Decoding(counts, 9);
    PrefetchPictures({failing.get(), fine.get()});
    EXPECT_EQ(counts.quiet.load(), 2);
    ASSERT_TRUE(failing->Pixels());
    EXPECT_EQ(failing->Pixels()->front(), 8) << "the ordinary decoder ran (and says why it fails)";
    EXPECT_EQ(counts.loud.load(), 1);
    EXPECT_EQ(fine->Pixels()->front(), 9);
}

TEST(PicturePrefetch, LeavesAPictureWithoutAQuietDecoderToItsDraw) {
    Counts counts;
    auto plain = std::make_shared<Sprite>();
    plain->width = plain->height = 4;
    plain->SetPixelDecoder([&counts] {
        ++counts.loud;
        return Filled(3);
    });
    auto other = Decoding(counts, 5);
    EXPECT_FALSE(plain->CanPrefetch());
    PrefetchPictures({plain.get(), other.get(), nullptr});
    EXPECT_EQ(counts.loud.load(), 0);
    EXPECT_EQ(plain->Pixels()->front(), 3);
    EXPECT_EQ(counts.loud.load(), 1);
}
