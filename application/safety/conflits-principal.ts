// The principal's pending conflicts, in memory: those a package import raises and those the store
// refused to write over a newer version (a phone's change over a record changed here, or an edit
// of this device over a record a phone changed). One list, one dialog, wherever the user is.
import { ecouterConflits, type ConflitVersion } from '../engine/stockage';
import type { Conflit } from './conflits';

let file: readonly Conflit[] = [];
const ecouteurs = new Set<() => void>();

function publier(suivante: readonly Conflit[]): void {
  file = suivante;
  for (const ecouteur of [...ecouteurs]) ecouteur();
}

export function conflitsEnAttente(): readonly Conflit[] {
  return file;
}

export function abonnerConflits(ecouteur: () => void): () => void {
  ecouteurs.add(ecouteur);
  return () => void ecouteurs.delete(ecouteur);
}

/** Appended in arrival order. */
export function ajouterConflits(nouveaux: readonly Conflit[]): void {
  if (nouveaux.length > 0) publier([...file, ...nouveaux]);
}

/** The conflict decided leaves; the others stay in their order. */
export function retirerConflit(conflit: Conflit): void {
  publier(file.filter((c) => c !== conflit));
}

/** "Reporter": every pending conflict is forgotten; the stored records stay as they are. */
export function oublierConflits(): void {
  publier([]);
}

/** A version the store refused, as the conflict dialog shows it: a deleted side is an empty record. */
export function conflitDuStockage(c: ConflitVersion): Conflit {
  const supprime = c.local === null ? 'local' : c.distant === null ? 'distant' : undefined;
  return {
    table: c.table,
    id: c.id,
    local: c.local ?? {},
    distant: c.distant ?? {},
    source: 'wifi',
    ...(supprime ? { supprime } : {}),
    ...(c.provenance ? { provenance: c.provenance } : {}),
  };
}

// Listened to from the first import on, whether or not the dialog is drawn: a phone's change
// pulled while the screen is locked still waits here for a choice.
ecouterConflits((c) => ajouterConflits([conflitDuStockage(c)]));
