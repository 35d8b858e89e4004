"""The .br and .gz siblings of a file, which the server sends in its place to a browser that takes them."""
import gzip
import shutil
import subprocess

LEAST_SAVING = 0.1


def precompress(path):
    """Writes FILE.br and FILE.gz beside FILE where they save more than a tenth of it, removes those that do not,
    and returns the names of those kept."""
    size, kept = path.stat().st_size, []
    brotli, gz = path.with_name(path.name + ".br"), path.with_name(path.name + ".gz")
    subprocess.run(["brotli", "--force", "--best", f"--output={brotli}", str(path)], check=True)
    with open(path, "rb") as source, open(gz, "wb") as target:
        # No name and no time in the header, so that the same input gives the same bytes.
        with gzip.GzipFile(filename="", mode="wb", fileobj=target, compresslevel=9, mtime=0) as packed:
            shutil.copyfileobj(source, packed)
    for sibling in (brotli, gz):
        if sibling.stat().st_size < (1 - LEAST_SAVING) * size:
            kept.append(sibling.name)
        else:
            sibling.unlink()
    return kept
