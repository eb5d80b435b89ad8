// The change of one record that a secondary device sends to the principal's sharing server,
// which keeps it until the principal pulls it, and the reply a screen gets for it: one shape
// for the module screen, the secondary device, its offline queue, its client and the host's pull.
import type { Resultat } from './resultat';

export type Enregistrement = Record<string, unknown> & { id?: unknown };

export type Mutation<R extends Enregistrement = Enregistrement> = (
  { type: 'upsert'; table: string; record: R; base_version?: number } | { type: 'delete'; table: string; id: string }
) & {
  /** The operation's number, given when it is first sent: the server applies each number once. */
  op_uuid?: string;
  /** When the secondary device made it, kept with its offline queue. */
  cree_le?: string;
  /** Who made it, named by the server for the principal's journal. */
  utilisateur?: string;
};

/** A Mutation once sent, with its number: the offline queue's entries and the host's pull. */
export type MutationNumerotee<R extends Enregistrement = Enregistrement> = Mutation<R> & { op_uuid: string };

/** The reply to one Mutation: the record as the principal keeps it, or why it was not taken. */
export type ReponseMutation<R extends Enregistrement = Enregistrement> = Resultat<R | undefined> & {
  /** Kept in this device's queue: the principal could not be reached. */
  readonly horsLigne?: boolean;
  /** Refused: the record changed on the principal since this device read it. */
  readonly conflit?: boolean;
};

/** Sends one Mutation to the principal device (given by the shell on a secondary device). */
export type EnvoyeurMutation = (mutation: Mutation) => Promise<ReponseMutation>;

/**
 * The version a record takes when written: one above both the version held (none for a new
 * record) and the version the writer had read (`base`). The store, the module screen of a
 * secondary device and the sharing server all stamp with this rule (the host's server with its
 * twin, `version_suivante`).
 */
export function versionSuivante(courante?: number, base?: number): number {
  return Math.max(courante ?? 0, base ?? 0) + 1;
}
