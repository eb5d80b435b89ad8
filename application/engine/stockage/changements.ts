// What the store tells the open screens: records written here on behalf of another device (a
// phone's change pulled, a conflict decided), and writes it refused because the record had
// changed since the version they were made over. The screens read their tables again; the
// pending conflicts take the refused writes.
import type { Fiche } from '../definitions/types';

/** Who made a change on another device, as the sharing server names them. */
export interface Provenance {
  readonly utilisateur: string;
  readonly appareil: string;
}

export interface ChangementFiche {
  readonly table: string;
  readonly id: string;
  readonly supprimee: boolean;
  /** Absent when the change was not made on another device (a conflict decided here). */
  readonly provenance?: Provenance;
}

/** Two versions of one record; null on the side where the record was deleted. */
export interface ConflitVersion {
  readonly table: string;
  readonly id: string;
  readonly local: Fiche | null;
  readonly distant: Fiche | null;
  /** Who made the distant version, when it came from another device. */
  readonly provenance?: Provenance;
}

type Ecouteur<T> = (valeur: T) => void;

const ecouteursChangements = new Set<Ecouteur<readonly ChangementFiche[]>>();
const ecouteursConflits = new Set<Ecouteur<ConflitVersion>>();

function diffuser<T>(ecouteurs: ReadonlySet<Ecouteur<T>>, valeur: T): void {
  // A screen that fails on the notice must not stop the others, nor the write that was made.
  for (const ecouteur of [...ecouteurs]) {
    try {
      ecouteur(valeur);
    } catch (erreur) {
      console.error(erreur);
    }
  }
}

export function annoncerChangements(changements: readonly ChangementFiche[]): void {
  if (changements.length > 0) diffuser(ecouteursChangements, changements);
}

/** Returns what stops listening. */
export function ecouterChangements(ecouteur: Ecouteur<readonly ChangementFiche[]>): () => void {
  ecouteursChangements.add(ecouteur);
  return () => void ecouteursChangements.delete(ecouteur);
}

export function annoncerConflit(conflit: ConflitVersion): void {
  diffuser(ecouteursConflits, conflit);
}

export function ecouterConflits(ecouteur: Ecouteur<ConflitVersion>): () => void {
  ecouteursConflits.add(ecouteur);
  return () => void ecouteursConflits.delete(ecouteur);
}
