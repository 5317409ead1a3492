// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/libavmodule.h"

// The module's symbols are hidden but this one, so its LibavAnimation::decode is its own and never the loader's.
extern "C" __attribute__((visibility("default"))) Result<int>
lumivaneLibavDecode(const QString &path, LibavAnimation::Container container,
                    const std::function<bool(QImage frame)> &handler)
{
    return LibavAnimation::decode(path, container, handler);
}

static_assert(std::is_same_v<decltype(&lumivaneLibavDecode), LibavModuleDecode>);
