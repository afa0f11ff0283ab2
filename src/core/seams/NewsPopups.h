/*
 * Gives callers one shared access point to the news popups service.
 */
#pragma once

#include "core/seams/INewsPopupsService.h"
#include "foundation/Seam.h"

namespace Talvorin {

class NewsPopups {
public:
    static Seam<INewsPopupsService>& Service();
};

} // namespace Talvorin
