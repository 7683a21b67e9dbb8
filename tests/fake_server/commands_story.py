"""The fake server's story commands."""
