// The connected account of this browser session: survives a reload, not a restart.
export const CLE_SESSION = 'korvex-session-uid';

export function lireSessionUid(): string | null {
  try {
    return sessionStorage.getItem(CLE_SESSION);
  } catch {
    return null;
  }
}

export function ecrireSessionUid(id: string): void {
  try {
    sessionStorage.setItem(CLE_SESSION, id);
  } catch {
    // A refused storage only costs the PIN after a reload.
  }
}

export function effacerSessionUid(): void {
  try {
    sessionStorage.removeItem(CLE_SESSION);
  } catch {
    // Nothing stored, nothing to forget.
  }
}
