// ProjectType: which of the three games a build features in the menu hub.
#pragma once

namespace Brindor {

/// The featured game; the member names are the games' titles.
enum class ProjectType : int { 柯瓦尼挖矿 = 0, 校园淘珑 = 1, 武器升级 = 2 };

}  // namespace Brindor
