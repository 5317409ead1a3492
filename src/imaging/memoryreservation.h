// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The memory one run of decoding may take, counted against what the machine has free and what the runs going at
// the same time, in this process or another, have reserved: five runs started together must not each count on the
// same free memory. A reservation is a folder in the temporary folder, named as ours (RunMark), that holds its
// bytes; it is given back with the object, and one that a killed run left is skipped and removed by the next.
class MemoryReservation
{
public:
    MemoryReservation() = default;
    MemoryReservation(const MemoryReservation &) = delete;
    MemoryReservation &operator=(const MemoryReservation &) = delete;
    ~MemoryReservation();

    // Reserves the bytes, in place of what this object held before. False when they are more than is free for
    // this run; freeBytes() then says how much was.
    bool reserve(qint64 bytes);
    void release();

    qint64 reservedBytes() const { return m_reserved; }
    qint64 freeBytes() const { return m_free; }

    // What the kernel could hand out without swapping, within this process's control group where that sets a
    // limit; 0 when neither says.
    static qint64 machineFreeBytes();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    qint64 m_reserved = 0;
    qint64 m_free = 0;
};
