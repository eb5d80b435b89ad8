export function BarreMessage({ message, surFermeture }: { message: string; surFermeture: () => void }) {
  if (message === '') return null;
  return (
    <div className="korvex-message" role="status" data-testid="message-info-module">
      <p>{message}</p>
      <button type="button" className="korvex-bouton-discret" aria-label="Fermer le message" onClick={surFermeture}>
        Fermer
      </button>
    </div>
  );
}
