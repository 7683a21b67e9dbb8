"""The fake server's payment commands."""
