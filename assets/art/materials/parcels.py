"""The materials without a name or a use all look like one wrapped parcel."""

PARCEL = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 80 80">
  <image href="_parcel.svg" width="80" height="80"/>
</svg>"""


def pictures():
    for material in range(42, 55):
        yield f"m{material}", PARCEL
