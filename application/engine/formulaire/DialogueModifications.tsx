import { Dialogue } from '../../interface/Dialogue';

export const TITRE_MODIFICATIONS = 'Modifications non enregistrées';

/** Asked when the user leaves a form that holds unsaved changes. */
export function DialogueModifications({
  surContinuer,
  surAbandonner,
  surEnregistrer,
}: {
  surContinuer: () => void;
  surAbandonner: () => void;
  surEnregistrer: () => void;
}) {
  return (
    <Dialogue etiquette={TITRE_MODIFICATIONS} testId="modal-protection-saisie" surFermeture={surContinuer}>
      <h2 className="korvex-dialogue-titre">{TITRE_MODIFICATIONS}</h2>
      <p className="korvex-dialogue-texte">
        Vous avez commencé à renseigner ce formulaire. Souhaitez-vous enregistrer avant de quitter ou abandonner vos
        modifications ?
      </p>
      <div className="korvex-dialogue-boutons">
        <button
          type="button"
          className="korvex-bouton-secondaire"
          data-testid="btn-continuer-saisie"
          onClick={surContinuer}
          data-focus-initial
        >
          Continuer la saisie
        </button>
        <button
          type="button"
          className="korvex-bouton-secondaire"
          data-testid="btn-abandonner-saisie"
          onClick={surAbandonner}
        >
          Abandonner
        </button>
        <button
          type="button"
          className="korvex-bouton-principal"
          data-testid="btn-enregistrer-quitter"
          onClick={surEnregistrer}
        >
          Enregistrer
        </button>
      </div>
    </Dialogue>
  );
}
