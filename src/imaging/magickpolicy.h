// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/animationinfo.h"

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Debian's ImageMagick policy caps the pixel cache (memory 256 MiB, map 512 MiB, disk 1 GiB) far below what
// coalescing a long animation needs, and a command-line "-limit" can only lower those caps. A MagickPolicy is a
// private copy of the policy ImageMagick loads, in which only the resource limits are raised to what one animation
// needs, bounded by the machine's free memory and disk. Every coder and path rule stays as the system has it. The
// private copy lives as long as the object.
class MagickPolicy
{
public:
    struct Budget
    {
        // What the pixel cache needs to hold the animation as read and as coalesced.
        qint64 pixelCacheBytes = 0;
        qint64 listLength = 0;
        // The most the pixel cache may take from memory, and from the disk ImageMagick spills to.
        qint64 memoryCeiling = 0;
        qint64 diskCeiling = 0;
    };

    // Sets up the private policy for coalescing this animation with the given ImageMagick program. False when the
    // loaded policy already allows it, cannot be found or the copy cannot be written; the run then uses the policy
    // ImageMagick finds by itself.
    bool prepare(const QString &magick, const AnimationInfo &animation);

    // Removes the private policy folders that runs killed before they could clean up left in the temporary folder:
    // only folders of our name pattern, owned by this user, whose process is gone.
    static void removeLeftovers();

    // Our environment with MAGICK_CONFIGURE_PATH leading to the private policy, or an empty one (inherit ours) when
    // none was prepared.
    QProcessEnvironment environment() const;

    // The budget for an animation on this machine; a pixel cache of 0 when the animation's size is unknown.
    static Budget budgetFor(const AnimationInfo &animation);
    // The policy text with every resource limit below the budget raised to it; comments, coder, path and every
    // other rule are left byte for byte.
    static QString raiseResourceLimits(const QString &policy, const Budget &budget);
    // A limit as a policy writes it ("256MiB", "128MP", "16KP", "1GB", a plain number); -1 when not understood.
    static qint64 parseLimit(const QString &value);
    // The first policy file ImageMagick reports loading; empty when it reports none.
    static QString loadedPolicyPath(const QString &magick);
    // Whether ImageMagick's message says that a run ran out of its resource limits.
    static bool isResourceLimitError(const QString &message);

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QProcessEnvironment m_environment;
};
