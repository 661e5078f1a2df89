// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The process's resident memory now and at its peak so far, in kilobytes, as
// /proc/self/status has them; -1 where it cannot be read.
long residentKilobytes();
long peakResidentKilobytes();
