// The principal's sharing for the screens that drive it (the team screen): the shell creates
// one when the owner's session opens and keeps it here while the application runs.
import type { PartagePrincipal } from './principal';

let courant: PartagePrincipal | null = null;

export function retenirPartagePrincipal(partage: PartagePrincipal | null): void {
  courant = partage;
}

export function partagePrincipalCourant(): PartagePrincipal | null {
  return courant;
}
