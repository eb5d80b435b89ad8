// The row action sheet of the phone list. The document and print actions join it when
// those tools exist.
import { libelleFiche } from '../champs/valeurs';
import type { Fiche } from '../definitions/types';
import { Dialogue } from '../../interface/Dialogue';
import { BarreRetour } from '../../interface/BarreRetour';

export function FeuilleActionsLigne({
  fiche,
  peutEcrire,
  peutSupprimer,
  surFermer,
  surOuvrir,
  surModifier,
  surSupprimer,
}: {
  fiche: Fiche;
  peutEcrire: boolean;
  peutSupprimer: boolean;
  surFermer: () => void;
  surOuvrir: () => void;
  surModifier: () => void;
  surSupprimer: () => void;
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
        <strong className="korvex-feuille-titre" title={nom}>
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
        <button type="button" data-testid={`action-ouvrir-${fiche.id}`} onClick={surOuvrir} data-focus-initial>
          Ouvrir la fiche détaillée
        </button>
        {peutEcrire && (
          <button type="button" data-testid={`modifier-ligne-${fiche.id}`} onClick={surModifier}>
            Modifier l'enregistrement
          </button>
        )}
        {peutSupprimer && (
          <button type="button" className="korvex-action-danger" onClick={surSupprimer}>
            Supprimer
          </button>
        )}
      </div>
    </Dialogue>
  );
}
