// Not by colour alone: an enemy's ring carries horns, an ally's does not.
#include "RaidSceneSupport.h"

using namespace Brindor;

namespace {

TEST_F(RaidSceneTest, AnEnemysRingHasHornsAndAnAllysHasNone) {
    Enemy& enemy = StandEnemy(0, 0);
    Allies& ally = StandAlly(3, 0);
    EXPECT_NE(enemy.transform().Find("Ring/Horns"), nullptr);
    EXPECT_NE(ally.transform().Find("Ring"), nullptr);
    EXPECT_EQ(ally.transform().Find("Ring/Horns"), nullptr);
}

}  // namespace
