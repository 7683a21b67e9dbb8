"""The fake server's events commands."""
