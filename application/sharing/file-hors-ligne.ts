// The offline queue of a secondary device: Mutations kept in this browser's localStorage until
// the principal's server takes them, and laid over the server's tables meanwhile.
import type { Enregistrement, MutationNumerotee } from '../mutation';
import { ecrireTexte, lireListe, type ZoneStockage } from './stockage-navigateur';

export const CLE_FILE_HORS_LIGNE = 'korvex-wifi-offline-queue';

export type Tables = Record<string, Enregistrement[]>;

function estMutation(valeur: unknown): valeur is MutationNumerotee {
  if (typeof valeur !== 'object' || valeur === null) return false;
  const m = valeur as Record<string, unknown>;
  return (
    typeof m.op_uuid === 'string' &&
    m.op_uuid !== '' &&
    (m.type === 'upsert' || m.type === 'delete') &&
    typeof m.table === 'string'
  );
}

/** Unreadable entries are left out: they could never be sent. */
export function lireFile(zone: ZoneStockage | undefined): MutationNumerotee[] {
  return lireListe(zone, CLE_FILE_HORS_LIGNE).filter(estMutation);
}

export function ecrireFile(zone: ZoneStockage | undefined, file: readonly MutationNumerotee[]): void {
  ecrireTexte(zone, CLE_FILE_HORS_LIGNE, JSON.stringify(file.map(sansForce)));
}

function sansForce(mutation: MutationNumerotee): MutationNumerotee {
  const copie = { ...mutation } as MutationNumerotee & { force?: unknown };
  delete copie.force;
  return copie;
}

/** One entry per operation: the same `op_uuid` replaces its older entry, at the end. */
export function ajouterALaFile(file: readonly MutationNumerotee[], mutation: MutationNumerotee): MutationNumerotee[] {
  return [...file.filter((m) => m.op_uuid !== mutation.op_uuid), sansForce(mutation)];
}

/** The queue after a decided conflict: no upsert of that record stays to be sent. */
export function retirerUpsertsDe(file: readonly MutationNumerotee[], table: string, id: string): MutationNumerotee[] {
  return file.filter((m) => !(m.type === 'upsert' && m.table === table && m.record.id === id));
}

/** The server's tables with the queue laid over them, in queue order. */
export function superposerFile(tables: Tables, file: readonly MutationNumerotee[]): Tables {
  const resultat: Tables = { ...tables };
  for (const mutation of file) {
    const lignes = resultat[mutation.table] ?? [];
    if (mutation.type === 'upsert') {
      const { record } = mutation;
      // A queue written by an older page may hold an upsert without its record.
      if (typeof record !== 'object' || record === null) continue;
      const position = lignes.findIndex((l) => l.id === record.id);
      resultat[mutation.table] =
        position >= 0 ? lignes.map((l, i) => (i === position ? record : l)) : [record, ...lignes];
    } else if (mutation.type === 'delete') {
      resultat[mutation.table] = lignes.filter((l) => l.id !== mutation.id);
    }
  }
  return resultat;
}
