"""Someone else's folder, named by mistake to a tool that prunes the folder it writes, and the checks that the
tool refused it and touched nothing in it."""

THEIRS = {"README.md": b"# notes\n", "notes/today.txt": b"call back\n"}


def fill(folder):
    for name, data in THEIRS.items():
        (folder / name).parent.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(data)


def assert_refused_untouched(test, result, folder):
    """`result` is the tool's completed process, with its error output as text."""
    test.assertNotEqual(result.returncode, 0)
    test.assertIn("did not write", result.stderr)
    test.assertNotIn("Traceback", result.stderr)
    test.assertEqual({path.relative_to(folder).as_posix(): path.read_bytes()
                      for path in folder.rglob("*") if path.is_file()}, THEIRS)
