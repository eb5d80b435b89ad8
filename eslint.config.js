import tseslint from 'typescript-eslint';

export default tseslint.config(
  { ignores: ['dist/', 'build/', 'build-*/', 'node_modules/'] },
  ...tseslint.configs.recommended,
  {
    rules: {
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_' }],
    },
  },
  {
    // The shell is the application's root: the subsystems below it never reach into it. They
    // declare their views and record actions as data, and the shell reads them.
    files: ['application/*/**/*.{ts,tsx}'],
    ignores: ['application/coque/**'],
    rules: {
      'no-restricted-imports': [
        'error',
        {
          patterns: [
            {
              group: ['**/coque', '**/coque/*'],
              message: "Le moteur et les sous-systèmes n'importent pas la coque : déclarez une vue ou une action.",
            },
          ],
        },
      ],
    },
  },
);
