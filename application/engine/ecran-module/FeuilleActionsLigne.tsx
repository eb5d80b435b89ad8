// The row action sheet of the phone list: the record actions offered for one record.
import { libelleFiche } from '../champs/valeurs';
import type { Fiche } from '../definitions/types';
import { Dialogue } from '../../interface/Dialogue';
import { BarreRetour } from '../../interface/BarreRetour';
import { BoutonsActions, type ProprietesBoutonsActions } from './BoutonsActions';

export function FeuilleActionsLigne({
  fiche,
  actions,
  surFermer,
}: {
  fiche: Fiche;
  /** The record actions, offered for this record. */
  actions: Omit<ProprietesBoutonsActions, 'lieu' | 'fiches'>;
  surFermer: () => void;
}) {
  const nom = libelleFiche(fiche);
  return (
    <Dialogue
      etiquette={`Actions pour ${nom}`}
      testId={`menu-actions-ligne-${fiche.id}`}
      surFermeture={surFermer}
      fermerSurFond
      forme="feuille"
    >
      <BarreRetour classe="korvex-feuille-barre" testIdRetour="btn-retour-actions-ligne" surRetour={surFermer}>
        <strong className="korvex-feuille-actions-titre" title={nom}>
          {nom}
        </strong>
        <button
          type="button"
          className="korvex-bouton-discret"
          data-testid="btn-fermer-actions-ligne"
          onClick={surFermer}
        >
          Fermer
        </button>
      </BarreRetour>
      <div className="korvex-feuille-actions">
        <BoutonsActions {...actions} lieu="feuille" fiches={[fiche]} />
      </div>
    </Dialogue>
  );
}
