#!/usr/bin/env python3
"""Writes a C++ file that names the build by the sources of the browser's program, rewriting it only when the
name changes, so that an unchanged tree builds nothing anew."""
import hashlib
import pathlib
import sys

root, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
digest = hashlib.sha256()
for folder in ("src", "cmake"):
    for path in sorted((root / folder).rglob("*")):
        if path.is_file():
            digest.update(str(path.relative_to(root)).encode() + b"\0" + path.read_bytes() + b"\0")
build = digest.hexdigest()[:16]
text = f'''#include "platform/web/host.h"

const char* platform::host::buildId() {{ return "{build}"; }}
'''
if not output.exists() or output.read_text() != text:
    output.write_text(text)
