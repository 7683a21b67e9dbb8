"""The fake server's transfer commands."""
