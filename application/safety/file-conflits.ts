// The pending conflicts of the root component: in memory only, appended in arrival order,
// decided one at a time from the front, all forgotten by "Reporter".
import { useCallback, useRef, useState } from 'react';
import type { Resultat } from '../resultat';
import type { ChoixConflit, Conflit } from './conflits';

export interface ProprietesFileConflits<C extends Conflit> {
  /** Applies a choice: a package conflict is written locally, a "wifi" one may go back to the peer. */
  resoudre: (conflit: C, choix: ChoixConflit) => Promise<Resultat<unknown>>;
  /** The status line; also gets the failure's text. */
  surMessage: (message: string) => void;
  /** After a successful choice: recount the dashboard. */
  surResolu?: (conflit: C) => void;
}

export interface FileConflits<C extends Conflit> {
  readonly conflits: readonly C[];
  ajouter: (nouveaux: readonly C[]) => void;
  /** Forgets every pending conflict; the stored records stay as they are. */
  reporter: () => void;
  /** Applies the choice to the first conflict; it leaves the list only when that succeeded. */
  decider: (choix: ChoixConflit) => Promise<void>;
}

export function useFileConflits<C extends Conflit>(proprietes: ProprietesFileConflits<C>): FileConflits<C> {
  const [conflits, setConflits] = useState<readonly C[]>([]);
  const courants = useRef(conflits);
  courants.current = conflits;
  const rappels = useRef(proprietes);
  rappels.current = proprietes;

  const ajouter = useCallback((nouveaux: readonly C[]) => {
    if (nouveaux.length > 0) setConflits((file) => [...file, ...nouveaux]);
  }, []);

  const reporter = useCallback(() => setConflits([]), []);

  const decider = useCallback(async (choix: ChoixConflit) => {
    const premier = courants.current[0];
    if (premier === undefined) return;
    const { resoudre, surMessage, surResolu } = rappels.current;
    const resultat = await resoudre(premier, choix);
    if (resultat.ok) {
      // Only the conflict that was decided leaves, even if "Reporter" ran meanwhile.
      setConflits((file) => (file[0] === premier ? file.slice(1) : file));
      surResolu?.(premier);
    }
    if (resultat.message !== undefined) surMessage(resultat.message);
  }, []);

  return { conflits, ajouter, reporter, decider };
}
