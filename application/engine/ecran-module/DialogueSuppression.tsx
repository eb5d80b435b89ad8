import { Dialogue } from '../../interface/Dialogue';

export const TITRE_SUPPRESSION = 'Confirmer la suppression';

export function DialogueSuppression({
  nom,
  enCours,
  surAnnuler,
  surConfirmer,
}: {
  nom: string;
  enCours: boolean;
  surAnnuler: () => void;
  surConfirmer: () => void;
}) {
  return (
    <Dialogue etiquette={TITRE_SUPPRESSION} surFermeture={surAnnuler} fermerSurFond>
      <h2 className="korvex-dialogue-titre">{TITRE_SUPPRESSION}</h2>
      <p className="korvex-dialogue-texte">
        Voulez-vous supprimer définitivement <strong>{nom}</strong> ? Cette opération est enregistrée dans le journal
        d'audit SHA-256.
      </p>
      <div className="korvex-dialogue-boutons">
        <button type="button" className="korvex-bouton-secondaire" onClick={surAnnuler} data-focus-initial>
          Annuler
        </button>
        <button
          type="button"
          className="korvex-bouton-danger"
          data-testid="confirmer-suppression"
          disabled={enCours}
          onClick={surConfirmer}
        >
          Confirmer la suppression
        </button>
      </div>
    </Dialogue>
  );
}
