// The pending conflicts of the root component: in memory only, appended in arrival order,
// decided one at a time from the front, all forgotten by "Reporter". A secondary device holds
// its "wifi" conflicts itself (they are the only copy of the user's change): the hook then shows
// that list, its owner drops what was decided, and "Reporter" only closes the dialog.
import { useCallback, useMemo, useRef, useState } from 'react';
import type { Resultat } from '../resultat';
import type { ChoixConflit, Conflit } from './conflits';

export interface ProprietesFileConflits<C extends Conflit> {
  /** Applies a choice: a package conflict is written locally, a "wifi" one may go back to the peer. */
  resoudre: (conflit: C, choix: ChoixConflit) => Promise<Resultat<unknown>>;
  /** The status line; also gets the failure's text. */
  surMessage: (message: string) => void;
  /** After a successful choice: recount the dashboard. */
  surResolu?: (conflit: C) => void;
  /** A list kept by its owner, who removes a conflict once `resoudre` has decided it. */
  tenus?: readonly C[];
}

export interface FileConflits<C extends Conflit> {
  readonly conflits: readonly C[];
  ajouter: (nouveaux: readonly C[]) => void;
  /** Forgets every pending conflict (a held list keeps them: they are only put aside). */
  reporter: () => void;
  /** Applies the choice to the first conflict; it leaves the list only when that succeeded. */
  decider: (choix: ChoixConflit) => Promise<void>;
  /** Held conflicts put aside by "Reporter", still waiting for a choice. */
  readonly reportes: number;
  /** Shows the conflicts put aside again. */
  rouvrir: () => void;
}

const AUCUN: ReadonlySet<never> = new Set();

export function useFileConflits<C extends Conflit>(proprietes: ProprietesFileConflits<C>): FileConflits<C> {
  const [propres, setPropres] = useState<readonly C[]>([]);
  const [misDeCote, setMisDeCote] = useState<ReadonlySet<C>>(AUCUN);
  const tenus = proprietes.tenus;
  const conflits = useMemo(
    () => (tenus === undefined ? propres : tenus.filter((c) => !misDeCote.has(c))),
    [tenus, propres, misDeCote],
  );
  const reportes = tenus === undefined ? 0 : tenus.length - conflits.length;
  const courants = useRef(conflits);
  courants.current = conflits;
  const rappels = useRef(proprietes);
  rappels.current = proprietes;

  const ajouter = useCallback((nouveaux: readonly C[]) => {
    if (nouveaux.length > 0) setPropres((file) => [...file, ...nouveaux]);
  }, []);

  const reporter = useCallback(() => {
    const tenusActuels = rappels.current.tenus;
    if (tenusActuels === undefined) setPropres([]);
    else setMisDeCote(new Set(tenusActuels));
  }, []);

  const rouvrir = useCallback(() => setMisDeCote(AUCUN), []);

  const decider = useCallback(async (choix: ChoixConflit) => {
    const premier = courants.current[0];
    if (premier === undefined) return;
    const { resoudre, surMessage, surResolu } = rappels.current;
    const resultat = await resoudre(premier, choix);
    if (resultat.ok) {
      // Only the conflict that was decided leaves, even if "Reporter" ran meanwhile.
      if (rappels.current.tenus === undefined) setPropres((file) => (file[0] === premier ? file.slice(1) : file));
      surResolu?.(premier);
    }
    if (resultat.message !== undefined) surMessage(resultat.message);
  }, []);

  return { conflits, ajouter, reporter, decider, reportes, rouvrir };
}
