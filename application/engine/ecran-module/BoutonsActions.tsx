// The buttons of the record actions one place offers, drawn from the action list.
import type { Fiche } from '../definitions/types';
import { actionsOffertes, type ActionFiche, type ContexteAction, type LieuAction } from './actions-fiche';

export interface ProprietesBoutonsActions {
  actions: readonly ActionFiche[];
  lieu: LieuAction;
  contexte: ContexteAction;
  /** The record, or the selected records. */
  fiches: readonly Fiche[];
  /** The action running, if any: its button shows busy and the others wait. */
  enCours: string | null;
  surExecuter(action: ActionFiche, lieu: LieuAction, fiches: readonly Fiche[]): void;
}

// The row sheet styles its own buttons; elsewhere an action without a style looks like the other secondary buttons.
const CLASSE_PAR_DEFAUT: Record<LieuAction, string | undefined> = {
  fiche: 'korvex-bouton-secondaire',
  selection: 'korvex-bouton-secondaire',
  feuille: undefined,
};

export function BoutonsActions({ actions, lieu, contexte, fiches, enCours, surExecuter }: ProprietesBoutonsActions) {
  return actionsOffertes(actions, lieu, contexte).map((action) => {
    const presentation = action.lieux[lieu]!;
    const Controle = presentation.controle;
    if (Controle) return <Controle key={action.id} contexte={contexte} fiches={fiches} />;
    return (
      <button
        key={action.id}
        type="button"
        className={presentation.classe ?? CLASSE_PAR_DEFAUT[lieu]}
        data-testid={presentation.testId?.(contexte.module, lieu === 'selection' ? undefined : fiches[0])}
        data-focus-initial={presentation.focusInitial ? true : undefined}
        disabled={enCours !== null}
        aria-busy={enCours === action.id ? true : undefined}
        onPointerEnter={action.preparer}
        onFocus={action.preparer}
        onClick={() => surExecuter(action, lieu, fiches)}
      >
        {presentation.libelle(fiches.length, contexte)}
      </button>
    );
  });
}
