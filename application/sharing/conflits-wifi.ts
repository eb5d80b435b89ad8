// Conflicts met by a secondary device. The local version exists nowhere else (the server kept
// its own), so each conflict stays in this browser's storage until the user has decided it.
import { ecrireTexte, lireListe, type ZoneStockage } from './stockage-navigateur';
import type { Enregistrement } from '../mutation';

export const CLE_CONFLITS_WIFI = 'korvex-wifi-conflits-en-attente';

export interface ConflitWifi {
  table: string;
  id: string;
  local: Enregistrement;
  distant: Enregistrement;
  source: 'wifi';
}

function estConflit(valeur: unknown): valeur is ConflitWifi {
  if (typeof valeur !== 'object' || valeur === null) return false;
  const c = valeur as Record<string, unknown>;
  return (
    c.source === 'wifi' &&
    typeof c.table === 'string' &&
    typeof c.id === 'string' &&
    typeof c.local === 'object' &&
    c.local !== null &&
    typeof c.distant === 'object' &&
    c.distant !== null
  );
}

export function lireConflits(zone: ZoneStockage | undefined): ConflitWifi[] {
  return lireListe(zone, CLE_CONFLITS_WIFI).filter(estConflit);
}

export function ecrireConflits(zone: ZoneStockage | undefined, conflits: readonly ConflitWifi[]): void {
  ecrireTexte(zone, CLE_CONFLITS_WIFI, JSON.stringify(conflits));
}

/** A newer conflict on the same record replaces the older one: the user decides once. */
export function ajouterConflits(liste: readonly ConflitWifi[], nouveaux: readonly ConflitWifi[]): ConflitWifi[] {
  let resultat = [...liste];
  for (const conflit of nouveaux) {
    resultat = [...resultat.filter((c) => !(c.table === conflit.table && c.id === conflit.id)), conflit];
  }
  return resultat;
}

export function retirerConflit(liste: readonly ConflitWifi[], table: string, id: string): ConflitWifi[] {
  return liste.filter((c) => !(c.table === table && c.id === id));
}
