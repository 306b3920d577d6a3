# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""What the tests that drive the real program on an X display share: the X
connection (x_display), waiting for a condition (waiting), the controls found
over AT-SPI (accessible_controls), and the checks, the time a wait may take
and the ending of the processes a test started (checks)."""
