// Asked before leaving a form that holds unsaved changes.
import { useEffect, useRef } from 'react';

export function DialogueProtection({ surContinuer, surQuitter }: { surContinuer(): void; surQuitter(): void }) {
  const continuer = useRef<HTMLButtonElement>(null);
  useEffect(() => continuer.current?.focus(), []);
  return (
    <div className="korvex-voile centre">
      <div
        className="korvex-dialogue-coque"
        role="dialog"
        aria-modal="true"
        aria-label="Quitter le formulaire en cours"
        data-testid="modal-protection-nav"
      >
        <h2>Modifications non enregistrées</h2>
        <p>
          Un formulaire en cours comporte des modifications non enregistrées. Voulez-vous rester sur ce formulaire ou
          quitter sans enregistrer ?
        </p>
        <div className="korvex-actions-dialogue">
          <button ref={continuer} type="button" className="korvex-bouton principal" onClick={surContinuer}>
            Continuer la saisie
          </button>
          <button type="button" className="korvex-bouton danger" onClick={surQuitter}>
            Quitter sans enregistrer
          </button>
        </div>
      </div>
    </div>
  );
}
