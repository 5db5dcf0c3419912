# SPDX-License-Identifier: MIT
# Loaded by Orca at start from its settings folder: its debug file, where every utterance is
# logged as a SPEECH OUTPUT line, is written a line at a time, so a test reads what Orca said
# as soon as it says it rather than when a block of the file fills.
from orca import debug

if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
