"""The two label faces, loaded by draw_pictures.main() before anything is drawn."""

# Read as fonts.FONT / fonts.BOLD at draw time, never imported by name: they are
# None until main() has opened the files given on the command line.
FONT = None
BOLD = None
