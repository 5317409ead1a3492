// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/processrunner.h"
#include "base/result.h"
#include "imaging/animationinfo.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// What one ImageMagick run may use, and where its temporary files go.
//
// Debian's ImageMagick policy caps the pixel cache (memory 256 MiB, map 512 MiB, disk 1 GiB) far below what
// coalescing a long animation needs, and a command-line "-limit" can only lower those caps. A MagickPolicy is a
// private copy of the policy ImageMagick loads, in which only the memory limit is raised to what one animation
// needs (bounded by the machine's available memory: memory is given back when the run ends). The map and disk
// caches are files in the temporary folder, so they are held to what one frame needs and never to a share of the
// free disk: a small file that declares a huge canvas cannot fill the disk. Every coder and path rule stays as the
// system has it.
//
// Every run gets a private temporary folder, its name marked as ours (RunMark), for ImageMagick's files and those of
// the programs it runs (ffmpeg for an APNG): removed with the object whatever the run's end, and by the next run when
// this one was killed.
class MagickPolicy
{
    Q_DECLARE_TR_FUNCTIONS(MagickPolicy)

public:
    struct Budget
    {
        // What the pixel cache needs to hold the whole animation as read and as coalesced, and one frame of it.
        qint64 pixelCacheBytes = 0;
        qint64 frameCacheBytes = 0;
        qint64 listLength = 0;
        // The most the pixel cache may take from memory.
        qint64 memoryCeiling = 0;
    };

    MagickPolicy() = default;
    MagickPolicy(const MagickPolicy &) = delete;
    MagickPolicy &operator=(const MagickPolicy &) = delete;
    ~MagickPolicy();

    // Makes the private folder and sets the limits for coalescing this animation (an invalid one for a picture of
    // unknown size) with the given ImageMagick program. A failure, when the folder cannot be made, means that
    // ImageMagick must not run: its files would go where no one removes them.
    // The pixel cache may take at most the memory ceiling from memory (the run's reservation), or three quarters
    // of what is free when it is 0; it holds the given bytes a pixel (see bytesPerPixel()).
    Result<> prepare(const QString &magick, const AnimationInfo &animation, qint64 memoryCeiling = 0,
                     qint64 bytesPerPixel = mostBytesPerPixel);
    // Whether the private copy of the policy raises a limit; the policy ImageMagick finds by itself serves
    // otherwise.
    bool raisesLimits() const { return m_raised; }
    QString temporaryFolder() const;

    // Removes the private folders that runs killed before they could clean up left in the temporary folder: only
    // folders whose name is our mark, of a process that is gone.
    static void removeLeftovers();

    // Our environment with ImageMagick's temporary folder, its map and disk limits and, when it raises a limit,
    // MAGICK_CONFIGURE_PATH leading to the private policy; empty (inherit ours) before prepare().
    QProcessEnvironment environment() const;

    // The budget for an animation on this machine, for an ImageMagick that holds the given bytes a pixel; a pixel
    // cache of 0 when the animation's size is unknown.
    static Budget budgetFor(const AnimationInfo &animation, qint64 bytesPerPixel = mostBytesPerPixel);
    // What the ImageMagick program holds a pixel, four channels at its quantum depth (2 bytes each for Debian's Q16,
    // 4 for an HDRI build's floats), from what it says of itself; the most any build holds when it does not say.
    static qint64 bytesPerPixel(const QString &magick, const ProcessLimits &limits = ProcessLimits());
    static constexpr qint64 mostBytesPerPixel = 16;
    // The address space the program itself needs beside its pixel cache: its libraries, buffers and a stack for
    // each of its threads (one a core).
    static qint64 programBytes();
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
    bool m_raised = false;
};
