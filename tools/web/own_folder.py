"""A folder that a tool writes and prunes as its own. The tool leaves a mark in the folder when it makes it, and
refuses a folder that holds anything but has no mark, so that a wrong path costs nobody their files.

A folder written before the tools marked theirs is taken where it holds nothing but its manifest.json and what
that lists, with the .br and .gz siblings: just what the tool itself leaves."""
import json
import pathlib

MANIFEST = "manifest.json"
SIBLINGS = (".br", ".gz")


class NotOurs(Exception):
    pass


def _only_what_its_manifest_lists(folder):
    try:
        listed = set(json.loads((folder / MANIFEST).read_text(encoding="utf-8"))["files"])
    except (OSError, ValueError, KeyError, TypeError):
        return False
    listed.add(MANIFEST)
    listed |= {name + sibling for name in listed for sibling in SIBLINGS}
    return all(path.relative_to(folder).as_posix() in listed for path in folder.rglob("*") if not path.is_dir())


def claim(folder, mark, tool):
    """Makes `folder` with the mark file `mark` in it, or checks that it is `tool`'s own; raises NotOurs if not."""
    folder = pathlib.Path(folder)
    marked = folder / mark
    if marked.is_file():
        return
    if folder.exists():
        if not folder.is_dir():
            raise NotOurs(f"{folder} is not a folder")
        if any(folder.iterdir()) and not _only_what_its_manifest_lists(folder):
            raise NotOurs(f"{folder} holds files that {tool} did not write (it has no {mark}): it would delete "
                          f"them, so it leaves the folder alone; name an empty or a new folder")
    folder.mkdir(parents=True, exist_ok=True)
    marked.write_text(f"{tool} writes this folder, and deletes whatever else is in it.\n", encoding="utf-8")
