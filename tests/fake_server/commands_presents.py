"""The fake server's presents commands."""
